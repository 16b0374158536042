#pragma once
// What the earn-coins panel and the social component share: the online
// check and the notice that slides in and out when it fails.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/RectTransform.h"

namespace promo {

/// Real seconds the online check waits for an answer.
inline constexpr double kOnlineTimeout = 3;

/// The answer of the last online check: 1 online, 0 offline, -1 none yet.
inline host::ClassValue<int> lastOnline{-1};

/// Fetches the connectivity address the player set in the profile and sets
/// `online`; while no address is set nothing is sent and the answer is
/// offline. Ending the task early gives the request up.
host::Task checkOnline(bool& online);

/// The notice: state "open"; 0.5 s later the controller on; 1.5 s later flag
/// "open"; 1.5 s later the flag off and the controller off.
host::Task noticeAnimation(host::Ref<host::Animator> amin);

/// Puts an interface element above the top of the screen, its pivot at the
/// screen height plus a tenth of it (whole pixels), where it waits unseen.
void parkAboveScreen(const host::Ref<host::GameObject>& o);
/// The anchored y that parks `rt` so.
float parkedY(const ui::RectTransform& rt);

} // namespace promo
