#include "app/GameSetup.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Folders.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiFields.h"
#include "game/frame/FrameComponents.h"

namespace cqapp {

std::string ContentDir() {
    if (const char* env = std::getenv("CRAGMOOR_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    std::string beside = eng::Folders::Executable() + "/content";
    if (std::filesystem::is_directory(beside + "/scenes", ec)) return beside;
    return CQ_DEFAULT_CONTENT_DIR;
}

void RegisterComponents() {
    eng::RegisterUiComponents();
    cq::RegisterFrameComponents();
}

bool LoadScenes(const std::string& contentDir, std::vector<std::string>& errors) {
    eng::SceneManager::ClearCatalog();
    eng::SceneManager::LoadCatalog(contentDir + "/scenes", errors);
    if (!errors.empty()) return false;
    if (!eng::SceneManager::HasScene("startup"))
        errors.push_back(contentDir + "/scenes/startup.json: the first scene \"startup\" is missing");
    eng::SceneManager::ValidateCatalog(errors);
    return errors.empty();
}

}  // namespace cqapp
