/*
 * Builds ready-made settings for the layered synth, FM, mallet and string engines. Each function
 * default-constructs its parameter struct, overwrites the fields that shape the sound and returns
 * it by value, so there is no shared state and a caller can adjust its own copy. A field left
 * unassigned keeps the struct's default, so changing a default also changes the presets that rely
 * on it. Envelopes are given as attack, decay, sustain and release, with the times in seconds.
 */
#include "synth/presets.h"

namespace assets::sound::presets {

SynthParams ChipLead() {
  SynthParams p;
  // Only the pulse layer carries a fifth value: Oscillator reads a width for kPulse alone and
  // fixes kSquare at 0.5.
  p.layers = {Layer{Wave::kPulse, 0, 0, 0.8f, 0.35}, Layer{Wave::kSquare, 0, 7, 0.4f}};
  p.amp = Adsr{0.004, 0.25, 0.65, 0.08};
  p.cutoff_hz = 2600.0;
  p.env_octaves = 1.0;
  p.filter_env = Adsr{0.002, 0.2, 0.2, 0.1};
  p.key_track = 0.4;
  p.resonance = 0.9;
  p.vibrato_semitones = 0.18;
  p.vibrato_hz = 5.8;
  p.vibrato_delay = 0.18;
  p.gain = 0.22;
  return p;
}

SynthParams BrassLead() {
  SynthParams p;
  // The two saws sit equally far either side of the note, at -8 and 8, so they beat against each
  // other without moving the perceived pitch. Keep the offsets opposite, or the lead drifts out of
  // tune.
  p.layers = {Layer{Wave::kSaw, 0, -8, 0.7f}, Layer{Wave::kSaw, 0, 8, 0.7f}, Layer{Wave::kSquare, -12, 0, 0.25f}};
  p.amp = Adsr{0.02, 0.3, 0.75, 0.12};
  p.cutoff_hz = 900.0;
  p.env_octaves = 2.3;
  p.filter_env = Adsr{0.04, 0.35, 0.35, 0.15};
  p.key_track = 0.6;
  p.resonance = 1.0;
  p.vibrato_semitones = 0.12;
  p.vibrato_hz = 5.2;
  p.vibrato_delay = 0.3;
  p.drive = 0.8;
  p.gain = 0.2;
  return p;
}

SynthParams PluckStab() {
  SynthParams p;
  p.layers = {Layer{Wave::kSaw, 0, -6, 0.6f}, Layer{Wave::kSaw, 0, 6, 0.6f}, Layer{Wave::kPulse, 12, 0, 0.2f, 0.3}};
  // With a sustain of 0 the stab dies away even while the key is held: Adsr::Held is down to
  // exp(-3), about 5%, once the 0.22 s decay has passed. The release fades from whatever level is
  // left.
  p.amp = Adsr{0.002, 0.22, 0.0, 0.08};
  p.cutoff_hz = 700.0;
  p.env_octaves = 3.0;
  p.filter_env = Adsr{0.001, 0.15, 0.0, 0.1};
  p.key_track = 0.5;
  p.resonance = 1.2;
  p.gain = 0.16;
  return p;
}

SynthParams SoftPad() {
  SynthParams p;
  p.layers = {Layer{Wave::kSaw, 0, -10, 0.5f}, Layer{Wave::kSaw, 0, 10, 0.5f}, Layer{Wave::kTriangle, 12, 0, 0.3f},
              Layer{Wave::kSine, -12, 0, 0.3f}};
  // A note held for less than the 0.35 s attack never reaches full level. Held for 0.07 s it gets
  // to 0.07 / 0.35 = 0.2 and the release fades from there, so short notes come out quiet.
  p.amp = Adsr{0.35, 1.0, 0.8, 0.8};
  p.cutoff_hz = 1100.0;
  p.env_octaves = 0.6;
  p.filter_env = Adsr{0.6, 1.5, 0.4, 0.8};
  p.key_track = 0.3;
  p.resonance = 0.7;
  p.gain = 0.09;
  return p;
}

SynthParams Strings() {
  SynthParams p;
  p.layers = {Layer{Wave::kSaw, 0, -12, 0.5f}, Layer{Wave::kSaw, 0, 0, 0.5f}, Layer{Wave::kSaw, 0, 12, 0.5f}};
  p.amp = Adsr{0.18, 0.6, 0.85, 0.45};
  p.cutoff_hz = 2400.0;
  p.env_octaves = 0.5;
  p.filter_env = Adsr{0.3, 0.8, 0.5, 0.4};
  p.key_track = 0.4;
  p.resonance = 0.7;
  p.vibrato_semitones = 0.08;
  p.vibrato_hz = 5.0;
  p.vibrato_delay = 0.2;
  p.gain = 0.08;
  return p;
}

SynthParams PopBass() {
  SynthParams p;
  p.layers = {Layer{Wave::kSaw, 0, 0, 0.7f}, Layer{Wave::kSquare, -12, 0, 0.5f}, Layer{Wave::kSine, 0, 0, 0.4f}};
  p.amp = Adsr{0.003, 0.3, 0.7, 0.05};
  p.cutoff_hz = 450.0;
  p.env_octaves = 1.8;
  p.filter_env = Adsr{0.002, 0.16, 0.15, 0.05};
  p.key_track = 0.6;
  p.resonance = 0.9;
  p.drive = 1.0;
  p.gain = 0.34;
  return p;
}

SynthParams DiscoBass() {
  SynthParams p;
  p.layers = {Layer{Wave::kSaw, 0, 0, 0.6f}, Layer{Wave::kPulse, 0, 4, 0.5f, 0.4}, Layer{Wave::kSine, -12, 0, 0.5f}};
  p.amp = Adsr{0.002, 0.22, 0.45, 0.04};
  p.cutoff_hz = 380.0;
  p.env_octaves = 2.6;
  // This envelope decays in 0.09 s against the amplitude's 0.22 s, so the snap is over while the
  // note still sounds.
  p.filter_env = Adsr{0.001, 0.09, 0.1, 0.05};
  p.key_track = 0.7;
  p.resonance = 2.2;
  p.drive = 1.2;
  p.gain = 0.34;
  return p;
}

SynthParams SubBass() {
  SynthParams p;
  p.layers = {Layer{Wave::kSine, 0, 0, 1.0f}, Layer{Wave::kTriangle, 12, 0, 0.25f}, Layer{Wave::kSaw, 0, 0, 0.12f}};
  p.amp = Adsr{0.004, 0.4, 0.8, 0.06};
  p.cutoff_hz = 700.0;
  p.env_octaves = 0.8;
  p.filter_env = Adsr{0.002, 0.12, 0.0, 0.05};
  p.key_track = 0.5;
  p.resonance = 0.7;
  p.glide = 0.09;
  p.drive = 1.4;
  p.gain = 0.42;
  return p;
}

SynthParams Clavinet() {
  SynthParams p;
  p.layers = {Layer{Wave::kPulse, 0, 0, 0.7f, 0.18}, Layer{Wave::kPulse, 12, 3, 0.3f, 0.3}};
  p.amp = Adsr{0.001, 0.12, 0.25, 0.03};
  p.cutoff_hz = 1300.0;
  p.env_octaves = 2.0;
  p.filter_env = Adsr{0.001, 0.06, 0.1, 0.03};
  p.key_track = 0.5;
  p.resonance = 2.5;
  p.gain = 0.13;
  return p;
}

SynthParams Flute() {
  SynthParams p;
  p.layers = {Layer{Wave::kSine, 0, 0, 0.9f}, Layer{Wave::kTriangle, 0, 3, 0.35f}, Layer{Wave::kSine, 12, 0, 0.12f}};
  p.amp = Adsr{0.05, 0.3, 0.8, 0.15};
  // env_octaves, filter_env and resonance are not set here, so this preset follows the SynthParams
  // defaults for them.
  p.cutoff_hz = 3000.0;
  p.key_track = 0.5;
  p.noise_level = 0.05;
  p.vibrato_semitones = 0.14;
  p.vibrato_hz = 5.0;
  p.vibrato_delay = 0.25;
  p.gain = 0.25;
  return p;
}

FmParams ElectricPiano() {
  FmParams p;
  p.ratio = 1.0;
  p.index = 1.6;
  p.index_sustain = 0.15;
  p.index_decay = 0.35;
  p.amp = Adsr{0.002, 1.8, 0.0, 0.3};
  p.tine_ratio = 14.0;
  p.tine_level = 0.12;
  p.tine_decay = 0.05;
  p.detune_cents = 6.0;
  p.gain = 0.16;
  return p;
}

FmParams ChimeBell() {
  FmParams p;
  p.ratio = 3.5;
  p.index = 2.4;
  p.index_sustain = 0.1;
  p.index_decay = 0.25;
  p.amp = Adsr{0.001, 1.4, 0.0, 0.4};
  p.gain = 0.18;
  return p;
}

MalletParams Marimba() {
  MalletParams p;
  p.partials = {{1.0, 1.0, 0.9}, {3.93, 0.25, 0.22}, {9.2, 0.06, 0.06}};
  p.click_level = 0.15;
  p.click_hz = 2500.0;
  p.high_damping = 0.6;
  p.gain = 0.3;
  return p;
}

MalletParams SteelDrum() {
  MalletParams p;
  p.partials = {{1.0, 1.0, 1.1}, {2.0, 0.55, 0.7}, {3.01, 0.3, 0.45}, {4.02, 0.12, 0.3}, {5.03, 0.05, 0.2}};
  p.click_level = 0.06;
  p.click_hz = 2000.0;
  p.strike_bend = 0.35;
  p.high_damping = 0.3;
  p.gain = 0.2;
  return p;
}

MalletParams MusicBox() {
  MalletParams p;
  p.partials = {{1.0, 1.0, 1.8}, {3.0, 0.12, 0.6}, {5.42, 0.08, 0.3}, {8.93, 0.03, 0.15}};
  p.click_level = 0.08;
  p.click_hz = 6000.0;
  p.high_damping = 0.4;
  p.gain = 0.22;
  return p;
}

MalletParams Glockenspiel() {
  MalletParams p;
  // 2.76, 5.4 and 8.93 are close to the bending modes of a free metal bar. They are not whole
  // multiples of the fundamental, and rounding them would lose the metallic ring.
  p.partials = {{1.0, 1.0, 1.2}, {2.76, 0.35, 0.5}, {5.4, 0.2, 0.25}, {8.93, 0.08, 0.12}};
  p.click_level = 0.1;
  p.click_hz = 7000.0;
  p.high_damping = 0.3;
  p.gain = 0.2;
  return p;
}

StringParams Guitar() {
  StringParams p;
  p.decay = 1.4;
  p.brightness_hz = 3200.0;
  p.mute = 0.06;
  p.body_hz = 3600.0;
  p.gain = 0.45;
  return p;
}

}  // namespace assets::sound::presets
