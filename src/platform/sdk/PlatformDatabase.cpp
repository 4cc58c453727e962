/*
 * Stores players, the devices and provider accounts linked to them, and their key-value data in
 * one SQLite file. The constructor opens and checks the file and creates the tables. After that,
 * each public method that writes opens a Transaction, works through short-lived Statement objects
 * and commits last, so an exception on the way undoes the whole change. The free helpers open no
 * transaction of their own and join the caller's. SQLite failures are thrown as
 * PlatformDatabaseError.
 */
#include "platform/sdk/PlatformDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string_view>
#include <system_error>
#include <utility>

namespace engine::sdk {

namespace {

// A time-out rather than an instant failure when another process holds the write lock.
constexpr int kBusyTimeoutMs = 5000;

// Must be called straight after the failing SQLite call, because the code and message belong to
// the connection's latest call. The flag given to the exception tells a lock held by someone else
// from other failures. A null db stands for a handle that could not be allocated.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    const int code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
    const std::string file = db && sqlite3_db_filename(db, "main") ? sqlite3_db_filename(db, "main") : "";
    throw PlatformDatabaseError(std::string(what) + (file.empty() ? "" : " in " + file) + ": " +
                                    (db ? sqlite3_errmsg(db) : "out of memory"),
                                code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

// One prepared statement; finalised with its owner.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        // The length is passed, so the text needs no terminating NUL. Only the first statement in
        // it is compiled. On failure SQLite leaves stmt_ null, so nothing is lost when the
        // constructor throws and the destructor does not run.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            Fail(db, "cannot prepare a statement");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1, matching ?1 in the SQL. SQLite refuses to bind to a statement that has
    // been stepped and not reset.
    Statement& Bind(int index, std::int64_t value) {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind a value");
        return *this;
    }
    Statement& Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
        // before the statement runs.
        if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
            SQLITE_OK)
            Fail(db_, "cannot bind a value");
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, "statement failed");
    }
    void Run() {
        while (Step()) {
        }
    }
    // The result of sqlite3_reset is ignored because it only repeats an error that Step has
    // already thrown. Clearing the bindings turns a forgotten Bind into NULL, which the NOT NULL
    // columns reject, instead of quietly reusing the previous row's value.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::int64_t Int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Read with its byte length, so a text holding a NUL comes back whole.
    std::string Text(int column) const {
        // The text is fetched before its length, since fetching may convert the value and change
        // its size. The pointer lasts only until the next step or conversion, hence the copy. NULL
        // reads as an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        int n = sqlite3_column_bytes(stmt_, column);
        return p ? std::string(p, static_cast<size_t>(n)) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// An immediate transaction: takes the write lock at once, rolls back unless committed.
class Transaction {
public:
    // SQLite has no nested BEGIN, so a method that holds a Transaction must not call another that
    // opens one. If BEGIN itself fails, the destructor does not run and nothing is rolled back.
    explicit Transaction(sqlite3* db) : db_(db) { Statement(db_, "BEGIN IMMEDIATE").Run(); }
    ~Transaction() {
        if (open_) {
            try {
                // An exception leaving a destructor would end the program, so a failed rollback is
                // swallowed.
                Statement(db_, "ROLLBACK").Run();
            } catch (const PlatformDatabaseError&) {
                // SQLite has rolled back by itself after the fault that brought us here.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Statement(db_, "COMMIT").Run();
        // Cleared only after COMMIT has succeeded; if it throws, the destructor still rolls back.
        open_ = false;
    }

private:
    sqlite3* db_;
    bool open_ = true;
};

// An account belongs to one player, and a player has at most one account per provider.
// players.device_id is the device a player was created on and is not unique; device_links says
// which player a device uses now. AUTOINCREMENT keeps the id of a deleted player from being given
// out again. IF NOT EXISTS leaves existing tables as they are, so an edited column here does not
// reach a file made earlier.
constexpr std::string_view kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " player_id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " device_id TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS device_links ("
    " device_id TEXT PRIMARY KEY,"
    " player_id INTEGER NOT NULL REFERENCES players(player_id))",
    "CREATE TABLE IF NOT EXISTS cloud_data ("
    " player_id INTEGER NOT NULL REFERENCES players(player_id),"
    " data_key TEXT NOT NULL,"
    " data_value TEXT NOT NULL,"
    " PRIMARY KEY (player_id, data_key))",
    "CREATE TABLE IF NOT EXISTS provider_links ("
    " provider TEXT NOT NULL,"
    " account TEXT NOT NULL,"
    " player_id INTEGER NOT NULL REFERENCES players(player_id),"
    " PRIMARY KEY (provider, account),"
    " UNIQUE (player_id, provider))",
};

}  // namespace

PlatformDatabase::PlatformDatabase(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path() && !std::filesystem::exists(file_.parent_path(), ec)) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec)
            throw PlatformDatabaseError("cannot create the folder of " + file_.string() + ": " +
                                        ec.message());
        // Every player's cloud data is in there: the folder we made is for this user alone.
        std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    // Made here rather than by SQLite, which would give it the umask's mode (usually world-readable).
    // SQLite gives its journal files the mode of the database file.
    const int made = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes the open fail when the file exists, so an existing file keeps its mode. Other
    // failures are left for sqlite3_open_v2 to report.
    if (made >= 0) ::close(made);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message =
            "cannot open " + file_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite usually returns a handle even when opening fails, and it has to be closed. The
        // message is built first because its text belongs to that handle.
        sqlite3_close(db_);
        db_ = nullptr;
        throw PlatformDatabaseError(message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        // A damaged or cut-short file is found now, at the start, rather than by some later call.
        Statement check(db_, "PRAGMA quick_check");
        // A sound file gives the single row "ok"; otherwise the rows describe problems, and the
        // first one goes into the message.
        if (check.Step() && check.Text(0) != "ok")
            throw PlatformDatabaseError(file_.string() + " is damaged (" + check.Text(0) + ")");
        Transaction tx(db_);
        for (auto sql : kSchema) Statement(db_, sql).Run();
        tx.Commit();
    } catch (...) {
        // Unwinding has already destroyed the statements and the transaction, as sqlite3_close
        // needs: it refuses while a statement is unfinalised. The close is done here because the
        // destructor does not run when a constructor throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

PlatformDatabase::~PlatformDatabase() {
    sqlite3_close(db_);
}

std::int64_t PlatformDatabase::FindOrCreatePlayerForDevice(const std::string& deviceId) {
    // Inside one write transaction, so two processes signing in the same device find one player.
    Transaction tx(db_);
    Statement find(db_, "SELECT player_id FROM device_links WHERE device_id = ?1");
    find.Bind(1, deviceId);
    if (find.Step()) {
        std::int64_t id = find.Int64(0);
        tx.Commit();
        return id;
    }
    Statement(db_, "INSERT INTO players (device_id) VALUES (?1)").Bind(1, deviceId).Run();
    // Read before the next INSERT, which would replace it with the row id of the device link.
    std::int64_t id = sqlite3_last_insert_rowid(db_);
    Statement(db_, "INSERT INTO device_links (device_id, player_id) VALUES (?1, ?2)")
        .Bind(1, deviceId)
        .Bind(2, id)
        .Run();
    tx.Commit();
    return id;
}

namespace {
std::optional<std::int64_t> FindAccount(sqlite3* db, const std::string& provider,
                                        const std::string& account) {
    Statement find(db, "SELECT player_id FROM provider_links WHERE provider = ?1 AND account = ?2");
    find.Bind(1, provider).Bind(2, account);
    if (!find.Step()) return std::nullopt;
    return find.Int64(0);
}
bool HasProvider(sqlite3* db, std::int64_t playerId, const std::string& provider) {
    Statement find(db, "SELECT 1 FROM provider_links WHERE player_id = ?1 AND provider = ?2");
    find.Bind(1, playerId).Bind(2, provider);
    return find.Step();
}
void InsertLink(sqlite3* db, std::int64_t playerId, const std::string& provider, const std::string& account) {
    Statement(db, "INSERT INTO provider_links (provider, account, player_id) VALUES (?1, ?2, ?3)")
        .Bind(1, provider)
        .Bind(2, account)
        .Bind(3, playerId)
        .Run();
}
// Moves a device that is already linked and links a new one. The player it leaves keeps its row,
// accounts and data.
void LinkDevice(sqlite3* db, const std::string& deviceId, std::int64_t playerId) {
    Statement(db,
              "INSERT INTO device_links (device_id, player_id) VALUES (?1, ?2)"
              " ON CONFLICT (device_id) DO UPDATE SET player_id = excluded.player_id")
        .Bind(1, deviceId)
        .Bind(2, playerId)
        .Run();
}
// Adds only the player row; the caller must link the device in the same transaction.
std::int64_t NewPlayer(sqlite3* db, const std::string& deviceId) {
    Statement(db, "INSERT INTO players (device_id) VALUES (?1)").Bind(1, deviceId).Run();
    return sqlite3_last_insert_rowid(db);
}
}  // namespace

// No value means there is no such player, while an empty map means a player without linked
// accounts.
std::optional<std::map<std::string, std::string>> PlatformDatabase::GetPlayerLinks(std::int64_t playerId) {
    Statement exists(db_, "SELECT 1 FROM players WHERE player_id = ?1");
    exists.Bind(1, playerId);
    if (!exists.Step()) return std::nullopt;
    Statement links(db_, "SELECT provider, account FROM provider_links WHERE player_id = ?1");
    links.Bind(1, playerId);
    std::map<std::string, std::string> out;
    while (links.Step()) out.emplace(links.Text(0), links.Text(1));
    return out;
}

std::optional<std::int64_t> PlatformDatabase::FindPlayerByAccount(const std::string& provider,
                                                                  const std::string& account) {
    return FindAccount(db_, provider, account);
}

// The account's owner is checked first, so linking the same account again gives AlreadyLinked, not
// ProviderTaken. For player 7, an account owned by 9 gives OtherPlayer with otherPlayer 9. If
// nobody owns it but 7 has another account of that provider, the answer is ProviderTaken. A new
// link leaves the result at its defaults. The write lock keeps other processes from changing the
// answer between check and insert.
PlatformDatabase::LinkResult PlatformDatabase::Link(std::int64_t playerId, const std::string& provider,
                                                    const std::string& account) {
    Transaction tx(db_);
    LinkResult result;
    if (auto owner = FindAccount(db_, provider, account)) {
        result.outcome = *owner == playerId ? LinkOutcome::AlreadyLinked : LinkOutcome::OtherPlayer;
        result.otherPlayer = *owner == playerId ? -1 : *owner;
    } else if (HasProvider(db_, playerId, provider)) {
        result.outcome = LinkOutcome::ProviderTaken;
    } else {
        InsertLink(db_, playerId, provider, account);
    }
    tx.Commit();
    return result;
}

bool PlatformDatabase::Unlink(std::int64_t playerId, const std::string& provider) {
    Transaction tx(db_);
    Statement(db_, "DELETE FROM provider_links WHERE player_id = ?1 AND provider = ?2")
        .Bind(1, playerId)
        .Bind(2, provider)
        .Run();
    // Zero rows mean the player had no such link, which is reported as false and is not an error.
    const bool removed = sqlite3_changes(db_) > 0;
    tx.Commit();
    return removed;
}

// A known account brings its player to this device; an unknown one goes to the device's current
// player, or to a new one. Say a device uses player 3, who has account a. Signing in with b of the
// same provider creates player 4 and moves the device there; signing in with a again brings it
// back to 3.
std::int64_t PlatformDatabase::SignInWithAccount(const std::string& deviceId, const std::string& provider,
                                                 const std::string& account) {
    Transaction tx(db_);
    std::int64_t player;
    if (auto owner = FindAccount(db_, provider, account)) {
        player = *owner;
    } else {
        Statement find(db_, "SELECT player_id FROM device_links WHERE device_id = ?1");
        find.Bind(1, deviceId);
        player = find.Step() ? find.Int64(0) : NewPlayer(db_, deviceId);
        // Adding a second account of the provider to this player would break the UNIQUE
        // (player_id, provider) rule.
        if (HasProvider(db_, player, provider)) player = NewPlayer(db_, deviceId);
        InsertLink(db_, player, provider, account);
    }
    LinkDevice(db_, deviceId, player);
    tx.Commit();
    return player;
}

void PlatformDatabase::MoveDevice(const std::string& deviceId, std::int64_t playerId) {
    Transaction tx(db_);
    LinkDevice(db_, deviceId, playerId);
    tx.Commit();
}

// Rows that refer to the player go first and the player last, so no reference is left without its
// target at any step. An unknown id deletes nothing and raises no error. A device that was linked
// gets a new player at its next sign-in.
void PlatformDatabase::DeletePlayer(std::int64_t playerId) {
    Transaction tx(db_);
    for (const char* sql :
         {"DELETE FROM cloud_data WHERE player_id = ?1", "DELETE FROM provider_links WHERE player_id = ?1",
          "DELETE FROM device_links WHERE player_id = ?1", "DELETE FROM players WHERE player_id = ?1"})
        Statement(db_, sql).Bind(1, playerId).Run();
    tx.Commit();
}

// Either all the values are stored or none. Keys missing from the map keep their stored values.
// One prepared statement serves every pair, which is why it is reset after each run.
void PlatformDatabase::SetValues(std::int64_t playerId, const std::map<std::string, std::string>& values) {
    Transaction tx(db_);
    Statement upsert(db_,
                     "INSERT INTO cloud_data (player_id, data_key, data_value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (player_id, data_key) DO UPDATE SET data_value = excluded.data_value");
    for (const auto& [key, value] : values) {
        upsert.Bind(1, playerId).Bind(2, key).Bind(3, value).Run();
        upsert.Reset();
    }
    tx.Commit();
}

// No value means the key was never stored for this player; a stored empty text comes back as an
// empty string.
std::optional<std::string> PlatformDatabase::GetValue(std::int64_t playerId, const std::string& key) {
    Statement get(db_, "SELECT data_value FROM cloud_data WHERE player_id = ?1 AND data_key = ?2");
    get.Bind(1, playerId).Bind(2, key);
    if (!get.Step()) return std::nullopt;
    return get.Text(0);
}

// An unknown player and a player without data both give an empty map.
std::map<std::string, std::string> PlatformDatabase::GetAllValues(std::int64_t playerId) {
    Statement all(db_, "SELECT data_key, data_value FROM cloud_data WHERE player_id = ?1");
    all.Bind(1, playerId);
    std::map<std::string, std::string> out;
    while (all.Step()) out.emplace(all.Text(0), all.Text(1));
    return out;
}

// Players without the key are left out. The primary key starts with player_id, so a search by
// data_key alone cannot go straight to its rows, and the cost grows with the whole table.
std::map<std::int64_t, std::string> PlatformDatabase::GetValueOfAllPlayers(const std::string& key) {
    Statement each(db_, "SELECT player_id, data_value FROM cloud_data WHERE data_key = ?1");
    each.Bind(1, key);
    std::map<std::int64_t, std::string> out;
    while (each.Step()) out.emplace(each.Int64(0), each.Text(1));
    return out;
}

}  // namespace engine::sdk
