/*
 * Answers file operations on a platform without a cloud: each is queued as a CloudDisabled signal
 * for its receiving method, and Poll delivers the queue in the order of the requests.
 */
#include "game/save/CloudBridge.h"

#include "game/save/CloudSignal.h"

namespace cq {

void NoCloudBridge::Refuse(const char* method, const char* operation, const std::string& filename, bool cloud) {
    _answers.emplace_back(method, CloudSignal::Text(operation, filename, cloud, false, CloudError::CloudDisabled));
}

void NoCloudBridge::RemoveFile(const std::string& filename, bool cloud) { Refuse("onRemoveFile", "remove", filename, cloud); }
void NoCloudBridge::LocalToCloud(const std::string& filename) { Refuse("onLocal2Cloud", "local2cloud", filename, false); }
void NoCloudBridge::CloudToLocal(const std::string& filename) { Refuse("onCloud2Local", "cloud2local", filename, true); }
void NoCloudBridge::DownloadFile(const std::string& filename) { Refuse("onDownloadFile", "download", filename, true); }
void NoCloudBridge::WriteFile(const std::string& filename, bool cloud, const std::string&) {
    Refuse("onWriteFile", "write", filename, cloud);
}

void NoCloudBridge::Poll() {
    // Taken out first, so that a receiver asking for another operation adds to a new queue and not
    // to the one being walked.
    auto answers = std::move(_answers);
    _answers.clear();
    for (const auto& [method, message] : answers) Answer(method, message);
}

}  // namespace cq
