// The messages of the cloud bridge: the outcome of one operation (an operation signal) and the status of
// one watched document, with their JSON forms. Reading is strict, since the messages come from outside:
// a message with a missing, unknown or mistyped member is refused whole with the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cq {

enum class CloudError {
    None = 0,
    LocalFileNotFound = 1,
    CloudFileNotFound = 2,
    LocalFileExist = 3,
    CloudFileExist = 4,
    CloudDisabled = 5,
    AlreadyOpened = 6,
    NotOpened = 7,
    TimeOut = 8,
    Unknown = 9,
};

struct OperationSignal {
    std::string operation;
    std::string document;
    bool cloud = false;
    bool result = false;
    CloudError error = CloudError::None;
};

struct FileStatus {
    std::string FSName;
    long long FSSize = 0;
    std::string Path;
    std::string LocalPath;
    std::string Container;
    bool IsUbiquitous = false;
    std::string CreationDate;
    std::string ChangeDate;
    bool Conflict = false;
    std::string DownloadingStatus;
    bool IsDownloading = false;
    int PercentDownloading = 0;
    int DownloadingError = 0;
    bool DownloadRequested = false;
    bool IsUploaded = false;
    bool IsUploading = false;
    int PercentUploading = 0;
    int UploadingError = 0;
};

class CloudSignal final {
public:
    static std::string Text(const std::string& operation, const std::string& document, bool cloud, bool result,
                            CloudError error);
    static bool Parse(const std::string& text, OperationSignal& out, std::string& error);

    static std::string StatusText(const std::vector<FileStatus>& list);
    // `text` is the bridge's JSON array, read as the member "fileStatus" of a status list.
    static bool ParseStatus(const std::string& text, std::vector<FileStatus>& out, std::string& error);
};

}  // namespace cq
