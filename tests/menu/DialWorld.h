#pragma once

#include <string>
#include <vector>

#include "TestWorld.h"
#include "menu/Dial.h"
#include "menu/StageSelector.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/GameData.h"

namespace menutest {

// Progress of `count` stages, levels 1 to count, with the listed levels reached.
Dusklore::GameData Stages(int count, const std::vector<int>& reached);

// A dial built in code at the world's origin, on a screen of 1080 x 1920 pixels seen by a
// camera 10 units wide (108 pixels a unit, the origin at pixel (540, 960)), with arm labels 3
// units out and a selection point with a pulling effector there; the progress, the stored
// levels and an input script are given before the dial is made.
class DialWorld {
  public:
    struct Setup {
        Dusklore::GameData progress;
        int highestLevel = 1;
        int currentLevel = 1;
        // Input script text; empty for none.
        std::string script;
        float fps = 50;
        bool effector = true;
        platform::ForceMode2D forceMode = platform::ForceMode2D::Force;
        float angularDrag = 1;
        float sensitity = 1.5f;
    };
    explicit DialWorld(const Setup& setup);

    // The arms made from the template, in order.
    std::vector<platform::SceneObject*> Arms() const;
    // Each arm's label text, in order ("" for an arm without one).
    std::vector<std::string> Labels() const;
    // Where (x, y) of the world lies on the screen, in pixels.
    static platform::Vector2 Screen(platform::Vector2 world);

    testkit::TestWorld world;
    Dusklore::Dial* dial = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::HingeJoint2D* hinge = nullptr;
    platform::PointEffector2D* effector = nullptr;
    Dusklore::StageSelector* selector = nullptr;
};

}  // namespace menutest
