// A new file of another file system whose writing fails on demand, as a disk fails or fills: an
// append that gets half its bytes into the file before its error, or a sync, with the reason
// given. Test file systems wrap the files their makeFile hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/FileSystem.h"

namespace korvel::test {

class FaultyNewFile final : public NewFile {
public:
    enum class Fault : uint8_t { None, HalfWritten, Sync };

    // The file made, wrapped; a file that could not be made stays as it was. onAppend runs
    // before every append.
    static MadeFile wrap(MadeFile made, Fault fault, FileStatus why = FileStatus(false),
                         std::function<void()> onAppend = {}) {
        if (made.file)
            made.file = std::make_unique<FaultyNewFile>(std::move(made.file), fault, why,
                                                        std::move(onAppend));
        return made;
    }

    FaultyNewFile(std::unique_ptr<NewFile> file, Fault fault, FileStatus why,
                  std::function<void()> onAppend)
        : file_(std::move(file)), fault_(fault), why_(why), onAppend_(std::move(onAppend)) {}

    FileStatus append(const std::string& bytes) override {
        if (onAppend_) onAppend_();
        if (fault_ != Fault::HalfWritten) return file_->append(bytes);
        file_->append(bytes.substr(0, bytes.size() / 2));
        return why_;
    }
    FileStatus sync() override { return fault_ == Fault::Sync ? why_ : file_->sync(); }
    std::optional<FileStamp> stamp() override { return file_->stamp(); }
    FileStatus close() override { return file_->close(); }

private:
    std::unique_ptr<NewFile> file_;
    Fault fault_;
    FileStatus why_;
    std::function<void()> onAppend_;
};

}  // namespace korvel::test
