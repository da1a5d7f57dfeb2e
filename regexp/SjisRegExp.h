// The regular-expression engine for Shift-JIS text. Most users need only TAWKStr:
// set RegExp, then Match, Sub or GSub.
#pragma once

#include "ERegExpParser.h"
#include "SjisChar.h"
#include "TAWKStr.h"
#include "TMatchCORE.h"
#include "TREParser.h"
#include "TREPreProcessor.h"
#include "TREScanner.h"
#include "TRE_DFA.h"
#include "TRE_NFA.h"
#include "TRegularExpression.h"
