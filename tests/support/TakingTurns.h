// Two saves at once, as two copies of the program would run them, each on a thread of its own
// and each with a file system of its own on the real disk, taking turns one step of the file
// system at a time: the test says how many steps the first takes, then how many the second,
// before the first goes on to its end and the second after it, so that every moment of one can
// be met by the other. Each file system notes which of its steps removed or renamed a name it
// did not give, or cleared a file as a leftover.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/NativeFileSystem.h"

namespace korvel::test {

class TakingTurns {
public:
    static constexpr int kToTheEnd = 1 << 30;

    TakingTurns()
        : parties_{std::thread([this] { serve(0); }), std::thread([this] { serve(1); })} {}
    ~TakingTurns() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        for (std::thread& party : parties_) party.join();
    }
    TakingTurns(const TakingTurns&) = delete;
    TakingTurns& operator=(const TakingTurns&) = delete;

    // Runs both: `first` takes firstSteps steps, `second` secondSteps, then each goes on to its
    // end, `first` before `second`.
    void run(const std::function<void()>& first, const std::function<void()>& second,
             int firstSteps, int secondSteps) {
        {
            const std::lock_guard lock(mutex_);
            work_ = {&first, &second};
            steps = {};
            waiting_ = {};
            done_ = {};
            turn_ = -1;
            budget_ = 0;
            ++round_;
        }
        changed_.notify_all();
        give(0, firstSteps);
        give(1, secondSteps);
        give(0, kToTheEnd);
        give(1, kToTheEnd);
    }

    // Every way the two can meet, once each: `once(firstSteps, secondSteps)` sets up a round and
    // runs it, the second starting at every step of the first and stopping at every step of its
    // own while the first goes on, until the first alone runs to its end.
    void everyMeeting(const std::function<void(int, int)>& once) {
        for (int firstSteps = 0;; ++firstSteps) {
            for (int secondSteps = 0;; ++secondSteps) {
                once(firstSteps, secondSteps);
                if (steps[1] <= secondSteps) break;  // the second ran to its end
            }
            if (steps[0] <= firstSteps) return;  // and the first before it, alone
        }
    }

    // Waits, before a step of the party, for its turn.
    void step(int party) {
        std::unique_lock lock(mutex_);
        if (turn_ == party && budget_ > 0) {
            --budget_;
            ++steps[size_t(party)];
            return;
        }
        waiting_[size_t(party)] = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return turn_ == party && budget_ > 0; });
        waiting_[size_t(party)] = false;
        --budget_;
        ++steps[size_t(party)];
    }

    // How many steps each party took in the last run.
    std::array<int, 2> steps{};

private:
    // A party's thread, which runs its work of each round.
    void serve(int party) {
        int served = 0;
        for (;;) {
            const std::function<void()>* work = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return closing_ || round_ != served; });
                if (closing_) return;
                served = round_;
                work = work_[size_t(party)];
            }
            step(party);  // nothing of a party's work runs before its first turn
            (*work)();
            const std::lock_guard lock(mutex_);
            done_[size_t(party)] = true;
            changed_.notify_all();
        }
    }
    // Lets the party take that many steps, and waits until it has, or has ended.
    void give(int party, int count) {
        std::unique_lock lock(mutex_);
        turn_ = party;
        budget_ = count;
        changed_.notify_all();
        changed_.wait(lock, [&] {
            return done_[size_t(party)] || (waiting_[size_t(party)] && budget_ == 0);
        });
        turn_ = -1;
        budget_ = 0;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int turn_ = -1, budget_ = 0, round_ = 0;
    bool closing_ = false;
    std::array<const std::function<void()>*, 2> work_{};
    std::array<bool, 2> waiting_{}, done_{};
    std::array<std::thread, 2> parties_;
};

// The real file system, one step at a time on a party's turns: a step is what makes, writes,
// links, renames, swaps, holds or removes a file, makes a folder, or lists one (what a save may
// clear depends on it); what only looks at a file takes no step of its own, and a party's first
// step comes before any of its work. Syncs reach no disk: what is tested is which names each save
// touches, not what survives a power cut.
class SteppedFileSystem : public NativeFileSystem {
public:
    SteppedFileSystem(TakingTurns& turns, int party) : turns_(turns), party_(party) {}

    // Names swap in one step, as on the disk, or, false, the file system has no such step.
    bool exchanges = true;
    // Each step that removed or renamed a file under a name this file system did not give it,
    // or cleared a file as a leftover: the step and the name.
    std::vector<std::string> touchedOthers;

    std::vector<FolderEntry> listEntries(const std::string& folder) override {
        const Step turn(*this);
        return NativeFileSystem::listEntries(folder);
    }
    bool makeFolder(const std::string& path) override {
        const Step turn(*this);
        return NativeFileSystem::makeFolder(path);
    }
    FileStatus syncFolder(const std::string&) override { return {}; }
    MadeFile makeFile(const std::string& path, std::optional<uint32_t> mode) override {
        const Step turn(*this);
        MadeFile made = NativeFileSystem::makeFile(path, mode);
        if (!made.file) return made;
        given(path);
        made.file = std::make_unique<Stepped>(*this, std::move(made.file));
        return made;
    }
    bool linkFile(const std::string& existing, const std::string& newName) override {
        const Step turn(*this);
        const bool linked = NativeFileSystem::linkFile(existing, newName);
        if (linked) given(newName);
        return linked;
    }
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        return move(from, to, [&] { return NativeFileSystem::moveFile(from, to); });
    }
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        return move(from, to, [&] { return NativeFileSystem::moveToFreeName(from, to); });
    }
    FileStatus exchangeFiles(const std::string& a, const std::string& b) override {
        const Step turn(*this);
        if (!exchanges) return FileFault::Unsupported;
        const auto atA = identityAt(a), atB = identityAt(b);
        const FileStatus swapped = NativeFileSystem::exchangeFiles(a, b);
        if (swapped) {
            noteTouched("swap", a, atA);
            // What came out under a name this file system gave is its own to put away.
            if (atB) given_.insert({a, *atB});
            if (atA) given_.insert({b, *atA});
        }
        return swapped;
    }
    bool deleteFile(const std::string& path) override {
        const Step turn(*this);
        const auto deleting = identityAt(path);
        const bool deleted = NativeFileSystem::deleteFile(path);
        if (deleted) noteTouched("delete", path, deleting);
        return deleted;
    }
    bool clearUnheld(const std::string& path) override {
        const Step turn(*this);
        const bool cleared = NativeFileSystem::clearUnheld(path);
        if (cleared) touchedOthers.push_back("cleared " + path);
        return cleared;
    }
    // A hold on a file under a name on its way that this file system did not give it is a
    // leftover claimed; a save holds the file it replaces, at the path, as its own.
    std::unique_ptr<FileHold> holdUnheld(const std::string& path) override {
        const Step turn(*this);
        auto held = NativeFileSystem::holdUnheld(path);
        if (held && path.find(".korvel-") != std::string::npos &&
            given_.count({path, held->identity}) == 0)
            touchedOthers.push_back("held " + path);
        return held;
    }

private:
    // A new file whose writing takes steps too.
    class Stepped final : public NewFile {
    public:
        Stepped(SteppedFileSystem& fs, std::unique_ptr<NewFile> file)
            : fs_(fs), file_(std::move(file)) {}
        FileStatus append(const std::string& bytes) override {
            const Step turn(fs_);
            return file_->append(bytes);
        }
        FileStatus sync() override { return {}; }
        std::optional<FileStamp> stamp() override { return file_->stamp(); }
        FileStatus close() override { return file_->close(); }

    private:
        SteppedFileSystem& fs_;
        std::unique_ptr<NewFile> file_;
    };

    // One step, however many calls of the file system it makes inside: the name a step looks
    // at and what it does to it are one moment.
    struct Step {
        explicit Step(SteppedFileSystem& fs) : fs_(fs) {
            if (fs_.depth_++ == 0) fs_.turns_.step(fs_.party_);
        }
        ~Step() { --fs_.depth_; }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        SteppedFileSystem& fs_;
    };

    // A rename by `rename`, which takes the name `from` gave to `to`.
    template <class Rename>
    FileStatus move(const std::string& from, const std::string& to, Rename rename) {
        const Step turn(*this);
        const auto moving = identityAt(from);
        const FileStatus moved = rename();
        if (moved) {
            noteTouched("move", from, moving);
            if (moving) given_.insert({to, *moving});
        }
        return moved;
    }
    std::optional<FileIdentity> identityAt(const std::string& path) {
        const auto stamp = NativeFileSystem::fileStamp(path);
        if (!stamp) return std::nullopt;
        return stamp->identity;
    }
    void given(const std::string& path) {
        if (const auto identity = identityAt(path)) given_.insert({path, *identity});
    }
    void noteTouched(const char* what, const std::string& path,
                     const std::optional<FileIdentity>& identity) {
        if (!identity || given_.count({path, *identity}) == 0)
            touchedOthers.push_back(std::string(what) + " " + path);
    }

    struct GivenName {
        std::string path;
        FileIdentity identity;
        bool operator<(const GivenName& o) const {
            return path != o.path ? path < o.path
                                  : std::pair(identity.device, identity.inode) <
                                        std::pair(o.identity.device, o.identity.inode);
        }
    };

    TakingTurns& turns_;
    int party_;
    int depth_ = 0;
    std::set<GivenName> given_;
};

}  // namespace korvel::test
