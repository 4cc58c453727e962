#!/usr/bin/env python3
"""Reads a ZIP file back with Python's zipfile: prints its entries as JSON (name, flag bits, compression
and the bytes in base64, decrypted with the password when one is given), and whether an entry could be
read without the password. Usage: zip_entries.py FILE [PASSWORD]"""
import base64
import io
import json
import sys
import zipfile


def read_zip(data, password):
    out = {"entries": [], "opens_without_password": True}
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        for info in z.infolist():
            entry = {"name": info.filename, "flag_bits": info.flag_bits,
                     "compress_type": info.compress_type, "data_b64": None}
            if not info.is_dir():
                try:
                    z.read(info)
                except RuntimeError:
                    out["opens_without_password"] = False
                pwd = password.encode() if password else None
                entry["data_b64"] = base64.b64encode(z.read(info, pwd=pwd)).decode()
            out["entries"].append(entry)
    return out


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        json.dump(read_zip(f.read(), sys.argv[2] if len(sys.argv) > 2 else ""), sys.stdout)
