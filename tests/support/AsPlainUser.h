// File permissions as a user without root's power over them, for the thread that holds this, so
// that a test can meet a file its owner may not read. A plain user already is one; root takes
// the identity of `nobody` for its file accesses alone (setfsuid, which leaves the rest of the
// process and the other tests as they are) and hands that user the folder the test works in.
#pragma once

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace korvel::test {

class AsPlainUser {
public:
    explicit AsPlainUser(const std::string& folder) {
        if (::geteuid() != 0) {
            active_ = true;
            return;
        }
        if (::chown(folder.c_str(), kNobody, kNobody) != 0) return;
        ::setfsuid(kNobody);
        dropped_ = true;
        // setfsuid answers with the identity it had: a second call tells whether the first took.
        active_ = ::setfsuid(kNobody) == int(kNobody);
    }
    ~AsPlainUser() {
        if (dropped_) ::setfsuid(0);
    }
    AsPlainUser(const AsPlainUser&) = delete;
    AsPlainUser& operator=(const AsPlainUser&) = delete;

    // False when root's power could not be set aside: a test of permissions would prove nothing.
    bool active() const { return active_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool dropped_ = false, active_ = false;
};

}  // namespace korvel::test
