#pragma once
/// Registers the probes of the flight trails and the track props: trail.count,
/// trail.first, trail.last, track.markers, props.movingtrains and props.poles.
/// They give null (or empty lists) without a scene.
void registerTrackPropProbes();
