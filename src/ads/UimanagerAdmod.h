#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The earn-coins page's three offers; the scene wires what they do.
class UimanagerAdmod : public host::Component {
public:
    host::Ref<host::GameObject> btn_Getcoinvideo, btn_Getcoin_logto_facebook, btn_Getcoin_Intall_App;
};
