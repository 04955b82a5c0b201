/*
 * Looks up shared materials by name, finds the main camera and keeps enabled mesh renderers in the
 * world's render lists. Materials are created on first request and stay until the registered
 * static reset clears the library.
 */
#include "engine/render/camera.h"

#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/render/label3d.h"
#include "engine/render/render_settings.h"

namespace eng {

Material& MaterialLibrary::get(const std::string& name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  // An unknown name is not an error: operator[] inserts a white, untextured material. Map nodes
  // stay put, so the returned reference survives later insertions, but not clear().
  Material& m = materials_[name];
  m.name = name;
  return m;
}

MaterialLibrary& materials() {
  static MaterialLibrary lib;
  static bool resetRegistered = [] {
    registerStaticReset([] { lib.clear(); });
    return true;
  }();
  (void)resetRegistered;
  return lib;
}

Camera* RenderSettings::mainCamera() const {
  // The cached camera is reused only while it is active and not pending destroy. Otherwise the tag
  // search runs again, and since a null result fails this test, a missing camera is searched for
  // on each call.
  if (Camera* c = cached_.get()) {
    if (c->object().activeInHierarchy() && !c->object().pendingDestroy()) return c;
  }
  Object* o = World::get().findWithTagFirst("MainCamera");
  Camera* c = o ? o->getComponent<Camera>() : nullptr;
  cached_ = Ref<Camera>(c);
  return c;
}

void MeshRenderer::onEnable() { World::get().service<RenderSettings>().lists.renderers.add(this, listIndex_); }
void MeshRenderer::onDisable() { World::get().service<RenderSettings>().lists.renderers.remove(listIndex_); }

void registerRenderTypes() {
  auto& r = Registry::get();
  r.add<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("cullingMask", &Camera::cullingMask)
      .field("backgroundColor", &Camera::backgroundColor);
  r.add<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("material", &MeshRenderer::material)
      .field("color", &MeshRenderer::color)
      .field("size", &MeshRenderer::size)
      .field("visible", &MeshRenderer::visible);
  registerLabel3D();
}

}  // namespace eng
