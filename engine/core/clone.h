// Copies of object trees: templates and live objects alike. Registered fields are copied;
// references into the copied tree point into the copy, references outside it are kept.
#pragma once

namespace eng {

class Object;

// The copy is not attached to the world; the caller attaches it (which wakes it).
Object* cloneTree(const Object& original);

}  // namespace eng
