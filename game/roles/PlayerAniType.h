// The animation kinds of a character; each kind's clip comes from the model's package.
#pragma once

enum class PlayerAniType : int {
    Stand = 0,
    Run = 1,
    Walk = 2,
    Attack = 3,
    Hit = 4,
    Jump = 5,
    Jump_Back = 6,
    Dance = 7,
    ShowPose = 8,
    FallSmall = 9,
    Fail = 10,
    Roll = 11,
    AnswerRight = 12,
    FaceAttack_Left = 13,
    FaceAttack_Right = 14,
    FlyRoll = 15,
    RushRun = 16,
};

inline constexpr int PlayerAniTypeCount = 17;
