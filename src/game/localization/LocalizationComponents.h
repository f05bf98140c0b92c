// Registers the localization's scene components with the engine.
#pragma once

namespace cq {

void RegisterLocalizationComponents();

}  // namespace cq
