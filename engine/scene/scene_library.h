// Scene and template files (JSON under data/) turned into objects.
//
// A scene file:     { "objects": [ OBJECT, ... ] }
// A template file:  OBJECT            (data/templates/<name>.json, referenced as "#<name>")
// OBJECT:
//   { "name": "Runner", "tag": "Player", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "PlayerScript", "enabled": true, "<field>": value, ... } ],
//     "children": [ OBJECT, ... ] }
// or a copy of a template, placed in the scene:
//   { "instance": "<template>", "name": ..., "position": ..., "active": ..., "tag": ...,
//     "set": { "<path inside the copy>": { "<ComponentType>": { "<field>": value } } } }
//
// References to objects and components are path strings: "Canvas/Hud/Score" from the
// file's top (in a template, from the template's root object; "." is the root), or
// "#<template>" for a template. A bad file refuses to load with one error that names the
// file, the object and the field; nothing of it is created.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Object;

class SceneLibrary {
 public:
  explicit SceneLibrary(std::string dataRoot);
  ~SceneLibrary();

  // Builds the scene's objects, not yet attached to the world. Empty on error (see error).
  std::vector<Object*> buildScene(const std::string& sceneName, std::string& error);
  // Reads and parses a scene file only (the first half of an asynchronous load).
  bool parseScene(const std::string& sceneName, nlohmann::json& out, std::string& error);
  std::vector<Object*> buildSceneFrom(const std::string& sceneName, const nlohmann::json& doc, std::string& error);

  // The template's root object (an asset: never woken), loaded once. Null on error.
  Object* templateAsset(const std::string& name, std::string& error);

  std::string scenePath(const std::string& sceneName) const;
  std::string templatePath(const std::string& name) const;
  const std::string& dataRoot() const { return dataRoot_; }

  // Deletes an unattached object tree (staging objects after a failed load).
  static void deleteTree(Object* root);

 private:
  struct Build;
  static void markAsset(Object* root);
  std::string dataRoot_;
  std::map<std::string, Object*> templates_;
  std::vector<std::string> loading_;  // guards against a template that contains itself
};

// Reads a JSON file; syntax errors come back as "file:line:column: message".
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);
// A JSON library error's message without its internal tag.
std::string jsonErrorText(const nlohmann::json::exception& e);

}  // namespace eng
