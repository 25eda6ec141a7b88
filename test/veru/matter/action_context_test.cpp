#include "veru/message/action_context.h"

#include <gtest/gtest.h>


// The record's action object (its source) is null until a source or a provider is given.
TEST(ActionContextObject, DefaultContextHasNoActionObject)
{

   ::action_context actioncontext;

   EXPECT_EQ(actioncontext.get_source(), nullptr);

   ::action_context actioncontextCopy(actioncontext);

   EXPECT_EQ(actioncontextCopy.get_source(), nullptr);

}
