// The canvas's WebGL drawing buffer is kept from frame to frame, so that the
// game draws only the rectangles that changed straight into it. Cleared
// after each frame, it needed a picture kept aside in a texture and copied
// whole into it for every frame: with level 1 at rest, in headless chromium
// on swiftshader, 33 of chromium's CPU seconds in 20 s where the kept buffer
// takes 25 (60 and 36 at 3 device pixels to the CSS pixel). SDL's port asks
// for its context through emscripten's EGL, which has no attribute for it:
// it is set on EGL's attributes before any context is made.
mergeInto(LibraryManager.library, {
  $EGL__postset: 'EGL.contextAttributes.preserveDrawingBuffer = true;',
});
