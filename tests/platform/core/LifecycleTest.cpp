#include <gtest/gtest.h>

#include "ProbeComponent.h"
#include "TestWorld.h"
