/*
 * Keeps each label in the world's render lists between onEnable and onDisable, and registers its
 * fields by name. listIndex_ ties the label to its list entry, so only those two calls should use
 * it.
 */
#include "engine/render/label3d.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace eng {

void Label3D::onEnable() { World::get().service<RenderSettings>().lists.labels.add(this, listIndex_); }
void Label3D::onDisable() { World::get().service<RenderSettings>().lists.labels.remove(listIndex_); }

// Called from registerRenderTypes, so labels are registered along with cameras and mesh renderers.
void registerLabel3D() {
  Registry::get()
      .add<Label3D>("Label3D")
      .field("text", &Label3D::text)
      .field("size", &Label3D::size)
      .field("color", &Label3D::color)
      .field("billboard", &Label3D::billboard)
      .field("bold", &Label3D::bold)
      .field("outline", &Label3D::outline)
      .field("material", &Label3D::material);
}

}  // namespace eng
