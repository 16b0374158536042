/*
 * Hands its object to the scene for delayed destruction when it starts.
 */
#include "effects/Effectswendie.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

void Effectswendie::start() { host::scene().destroy(gameObject(), lifetime); }
