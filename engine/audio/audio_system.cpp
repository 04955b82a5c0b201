#include "engine/audio/audio_system.h"

namespace eng {

AudioSystem::AudioSystem(std::string dataRoot) : dataRoot_(std::move(dataRoot)) {}
AudioSystem::~AudioSystem() = default;
void AudioSystem::advance(double) {}

}  // namespace eng
