#include "content/ui/ModelStage.h"

#include "framework/ui/UIPlacement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"

#include <memory>

using namespace Engine;
using TernFramework::Core::UIObjectRender;

namespace Content {

UIObjectRender* BuildModelStage(float subjectHeight, Color backdrop)
{
    if (UIObjectRender* existing = UIObjectRender::I.Get())
        return existing;
    // Far below the world, where no level camera looks; only the stage camera sees layer 28.
    GameObject* stageObject = GameObject::Create("ModelStage");
    stageObject->transform()->SetPosition({ 0, -100, 0 });
    auto* render = stageObject->AddComponent<UIObjectRender>();
    GameObject* space = GameObject::Create("RenderSpace", stageObject->transform());
    // The character faces the camera.
    space->transform()->SetLocalEulerAngles({ 0, 180, 0 });
    render->RenderSpace = space->transform();
    // A 34 degree lens at 2.2 heights shows the whole figure with a little air around it.
    auto* camera = GameObject::Create("StageCamera", stageObject->transform())->AddComponent<Camera>();
    camera->transform()->SetLocalPosition({ 0, 0.52f * subjectHeight, -2.2f * subjectHeight });
    camera->transform()->SetLocalEulerAngles({ 3, 0, 0 });
    camera->fieldOfView = 34;
    camera->backgroundColor = backdrop;
    camera->cullingMask = 1u << UIObjectRender::StageLayer;
    camera->targetTexture = std::make_shared<RenderTexture>(512, 512);
    return render;
}

} // namespace Content
