#pragma once
// The sample game's sounds, music loops and clip sound, synthesised.

#include "tools/assetgen/Signal.h"

namespace ORN {
namespace AssetGen {

SSignal MakeClick();
SSignal MakeChime();
// A short soft tone of the given MIDI note.
SSignal MakeTone(int midiNote);
// A rising bell arpeggio: an object found.
SSignal MakeFoundJingle();
// Two low buzzing notes: a wrong click.
SSignal MakeWrongBuzz();
// A calm loop in A minor, 10 seconds, stereo; its end joins its start.
SSignal MakeHarbourTheme();
// Waves breaking on the shore, a seamless 8-second loop.
SSignal MakeSeaAmbience();
// The sound of the harbour clip: a chord swelling under a bell, 2 seconds, stereo.
SSignal MakeClipSound();

}  // namespace AssetGen
}  // namespace ORN
