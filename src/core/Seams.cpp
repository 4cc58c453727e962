/*
 * Holds the one Seams object, built on the first Get.
 */
#include "core/Seams.h"

namespace core {

Seams& Seams::Get() {
    static Seams seams;
    return seams;
}

}  // namespace core
