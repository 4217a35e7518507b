// The canvas's WebGL drawing buffer is kept from frame to frame, so that the
// game draws only the rectangles that changed straight into it. Cleared
// after each frame, it needed a picture kept aside in a texture and copied
// whole into it for every frame that changed, the largest cost of a level at
// rest (docs/web.md has the figures). SDL's port asks for its context
// through emscripten's EGL, which has no attribute for it: it is set on
// EGL's attributes before any context is made.
mergeInto(LibraryManager.library, {
  $EGL__postset: 'EGL.contextAttributes.preserveDrawingBuffer = true;',
});
