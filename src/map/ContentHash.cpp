#include "map/ContentHash.h"

// XXH3, whose value is the same on every machine. On x86 the library picks, when the program
// runs, the widest vector instructions the processor has (AVX2, AVX-512), which hash at the
// speed memory is copied: its plain entry uses SSE2 alone, at a quarter of that.
#if defined(__x86_64__) || defined(__i386__)
#include <xxh_x86dispatch.h>
#else
#include <xxhash.h>
#endif

namespace korvel {

uint64_t contentHash(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

}  // namespace korvel
