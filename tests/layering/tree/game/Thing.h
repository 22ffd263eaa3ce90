#pragma once
#include <pugixml.hpp>
#include "engine/high/High.h"
