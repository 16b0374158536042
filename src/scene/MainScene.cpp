#include "scene/MainScene.h"

#include "platform/Engine.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "scene/AdsContent.h"
#include "scene/BoostContent.h"
#include "scene/CameraRigContent.h"
#include "scene/ChaserContent.h"
#include "scene/RunnerContent.h"
#include "scene/SettingsContent.h"
#include "scene/EffectsContent.h"
#include "scene/IntroContent.h"
#include "scene/SoundContent.h"
#include "scene/TrackContent.h"
#include "scene/TrainYard.h"
#include "scene/WorldLook.h"
#include "scene/ui/FlowInterface.h"

namespace scene {

void registerScenes(host::Engine& engine) {
    engine.registerScene(kMainScene, [](host::Scene& s) {
        // Each area of the game adds its objects here, in the order they must be created.
        // The profile and the power-up flags first: other components read them on creation.
        s.createObject("managerdata").addComponent<managerdata>();
        s.createObject("Manageritem").addComponent<Manageritem>();
        addSettings(s);
        addWorldLook(s);
        buildRunner(s);
        buildChaserContent(s);
        buildCameraRig(s);
        addSound(s);
        buildTrack(s);
        buildIntro(s);
        buildFlowInterface(s);
        buildAdverts(s);
        buildBoost(s);
        wireSettings(s);
        buildEffects(s);
    });
    engine.registerScene(kTrainYardScene, buildTrainYard);
}

} // namespace scene
