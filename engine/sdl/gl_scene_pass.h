// Draws a SceneCollector's frame: one instanced draw per mesh batch, then the 3D labels in
// one draw. Meshes are uploaded the first time a batch needs them.
#pragma once

#include <string>
#include <vector>

#include "engine/render/model_library.h"
#include "engine/render/render_scene.h"
#include "engine/sdl/gl_program.h"

namespace eng::sdl {

class GlScenePass {
 public:
  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  bool init(ShaderTarget target, std::string& error);
  // Expects the viewport set and the depth buffer cleared; atlasTexture may be 0.
  void draw(const SceneCollector& scene, ModelLibrary& models, GLuint atlasTexture);
  int drawCalls() const { return drawCalls_; }
  long long triangles() const { return triangles_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  const GpuMesh& meshFor(int id, ModelLibrary& models);
  void setCommonUniforms(const GlProgram& p, const SceneView& v);
  void setLight(const GlProgram& p, const SceneView& v);

  GlProgram meshProgram_, labelProgram_;
  std::vector<GpuMesh> meshes_;
  GLuint instanceBuffer_ = 0;
  GLuint labelVao_ = 0, labelVbo_ = 0, labelIbo_ = 0;
  std::vector<MeshInstance> staging_;
  int drawCalls_ = 0;
  long long triangles_ = 0;
};

}  // namespace eng::sdl
