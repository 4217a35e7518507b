// The canvas's pixels for each CSS pixel, as SDL asks for them: the screen's
// own ratio, at most 2. A phone at 3 would draw 2.25 times the pixels of 2
// for a picture the eye can hardly tell from it, and its frames and textures
// would not keep up (at 3 the heap grew to 63 MiB, and with the CPU 4 times
// slower 554 of 1,259 frames took over 20 ms). The canvas keeps its CSS size:
// only its backing store is held to the cap.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var screenRatio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1;
    return Math.min(screenRatio, 2);
  },
});
