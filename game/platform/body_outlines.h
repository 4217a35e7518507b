#pragma once
// Builds physics bodies for nodes from polygon outlines drawn for their
// images in an outline file:
//   {"rigidBodies": [{"name": "...", "origin": {"x": 0, "y": 0},
//                     "polygons": [[{"x": 0.1, "y": 0.2}, ...], ...]}]}
// Point coordinates are fractions of the node's width, for y as well as x,
// from the node's bottom-left corner.

#include <rapidjson/document.h>

#include <string>

#include "engine/physics/physics_body.h"

namespace eng {
class Node;
}

class BodyOutlines {
public:
    static BodyOutlines* shared();

    // Reads and parses the file, replacing the document; false when it cannot.
    bool readFile(const std::string& fileName);
    bool parse(const char* bytes, size_t length);
    // A body for the node from the description of that name, or null.
    eng::PhysicsBody* bodyFor(eng::Node* node, const std::string& name, const eng::ShapeMaterial& material);

private:
    BodyOutlines() = default;

    rapidjson::Document document_;
};
