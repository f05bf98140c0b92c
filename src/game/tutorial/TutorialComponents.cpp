/*
 * Makes the tutorial's classes known to the component registry, each under a string equal to its
 * class name. The strings are what the data refers to, so a renamed class needs its old string
 * kept or the data changed with it.
 */
#include "game/tutorial/TutorialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/tutorial/ComicController.h"
#include "game/tutorial/TutorialButtons.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialEntranceChecker.h"
#include "game/tutorial/TutorialHomeRoom.h"
#include "game/tutorial/TutorialObject.h"

namespace cq {

void RegisterTutorialComponents() {
    eng::ComponentRegistry::Register<TutorialController>("TutorialController");
    eng::ComponentRegistry::Register<TutorialContinue>("TutorialContinue");
    eng::ComponentRegistry::Register<TutorialSceneObjectDisplayer>("TutorialSceneObjectDisplayer");
    eng::ComponentRegistry::Register<TutorialUIDisplayer>("TutorialUIDisplayer");
    // This one and TutorialObject work as a pair: the creator instantiates a template and looks in
    // it for a TutorialObject to give the target to.
    eng::ComponentRegistry::Register<TutorialObjectCreator>("TutorialObjectCreator");
    eng::ComponentRegistry::Register<TutorialObject>("TutorialObject");
    eng::ComponentRegistry::Register<TutorialEntranceChecker>("TutorialEntranceChecker");
    eng::ComponentRegistry::Register<TutorialEventSender>("TutorialEventSender");
    eng::ComponentRegistry::Register<TutorialOpenUI>("TutorialOpenUI");
    eng::ComponentRegistry::Register<TutorialCloseUI>("TutorialCloseUI");
    eng::ComponentRegistry::Register<TutorialHomeRoom>("TutorialHomeRoom");
    eng::ComponentRegistry::Register<ComicController>("ComicController");
}

}  // namespace cq
