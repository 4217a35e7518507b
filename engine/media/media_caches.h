#pragma once
// Every cache of loaded media: textures, sprite frames, frame animations,
// fonts, particle and skeleton data.

namespace eng {

// Empties them all; what nothing else holds goes with the next release drain.
void clearMediaCaches();

}  // namespace eng
