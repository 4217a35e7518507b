/*
 * Empties the shared media caches one after another, textures last; clearing the particle files
 * also forgets told warnings, so a repeated failure is logged again.
 */
#include "engine/media/media_caches.h"

#include "engine/media/animation.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/particle_data.h"
#include "engine/media/skeleton_data.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"

namespace eng {

void clearMediaCaches() {
    sharedAnimations().clear();
    sharedSpriteFrames().clear();
    sharedFonts().clear();
    sharedParticleFiles().clear();
    clearSkeletonCache();
    sharedTextures().clear();
}

}  // namespace eng
