/*
 * Ties the platform's component types to the text names by which the scene loader finds them. One
 * function makes one ComponentRegistry::Register call per type, pairing the C++ class with a
 * string, and keeps no state of its own. It has to run before the first scene that names one of
 * these components is loaded.
 */
#include "platform/PlatformClasses.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/DestinationSetter.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/NavigationGraphHost.h"
#include "platform/navigation/PathAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldLabelFade.h"

namespace platform {

// None of these classes is picked up by itself here: a new component class needs its header
// included above and a line in this list. The list is alphabetical, which makes a missing class
// easy to spot.
void RegisterPlatformClasses() {
    using R = platform::ComponentRegistry;
    // The compiler does not compare the string with the type, so a misspelt name still builds and
    // the class is then known only by the wrong name. When a C++ class is renamed, its string can
    // stay as it was, so that scenes written with the old name still find it.
    R::Register<Animator>("Animator");
    R::Register<AreaEffector2D>("AreaEffector2D");
    R::Register<AudioSource>("AudioSource");
    R::Register<BoxCollider2D>("BoxCollider2D");
    R::Register<Button>("Button");
    R::Register<Camera>("Camera");
    R::Register<Canvas>("Canvas");
    R::Register<CircleCollider2D>("CircleCollider2D");
    R::Register<Collider2D>("Collider2D");
    R::Register<DestinationSetter>("DestinationSetter");
    R::Register<DistanceJoint2D>("DistanceJoint2D");
    R::Register<EdgeCollider2D>("EdgeCollider2D");
    R::Register<Effector2D>("Effector2D");
    R::Register<FollowCamera>("FollowCamera");
    R::Register<Graphic>("Graphic");
    R::Register<HingeJoint2D>("HingeJoint2D");
    R::Register<Image>("Image");
    R::Register<Joint2D>("Joint2D");
    R::Register<NavigationGraph>("NavigationGraph");
    R::Register<NavigationGraphHost>("NavigationGraphHost");
    R::Register<ParticleSystem>("ParticleSystem");
    R::Register<PathAgent>("PathAgent");
    R::Register<PointEffector2D>("PointEffector2D");
    R::Register<PolygonCollider2D>("PolygonCollider2D");
    R::Register<RichTextLabel>("RichTextLabel");
    R::Register<Rigidbody2D>("Rigidbody2D");
    R::Register<Slider>("Slider");
    R::Register<SpriteRenderer>("SpriteRenderer");
    R::Register<Text>("Text");
    R::Register<UiRect>("UiRect");
    R::Register<VirtualCamera>("VirtualCamera");
    R::Register<WorldLabelFade>("WorldLabelFade");
}

}  // namespace platform
