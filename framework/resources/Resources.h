// The resources and pooling layer in one include: resource manager and flow loader,
// their callback interfaces, pool nodes, groups and manager, the delayed-recycle queue,
// the simple free list and the kit registration.
#pragma once

#include "framework/resources/IResFlowLoaderCallback.h"
#include "framework/resources/IResLoadCallback.h"
#include "framework/resources/PoolGroup.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/PoolManagerDelayRecycle.h"
#include "framework/resources/PoolNode.h"
#include "framework/resources/ResFlowLoader.h"
#include "framework/resources/ResFlowNode.h"
#include "framework/resources/ResLoadCell.h"
#include "framework/resources/ResManager.h"
#include "framework/resources/ResourcesKitRegistration.h"
#include "framework/resources/SimplePool.h"
