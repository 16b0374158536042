#pragma once
namespace host { class Probes; }

/// The flow's, HUD's and pause's probes: flow.*, hud.*, timers, pause.*,
/// ui.active and ui.text.<label name>.
void registerFlowProbes(host::Probes& probes);
