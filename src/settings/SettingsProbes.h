#pragma once

/// settings.<key> for each setting (settable), settings.keys and settings.pad
/// (every action's bound keys and buttons, by action id), controls.open and
/// controls.device (the first start's card of controls).
void registerSettingsProbes();
