#include "veru/parallel/threading.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>


TEST(Threading, EveryDepartmentKindCodeReachesAnEmptyOperation)
{

   auto pthreading = ::pointer < ::parallelization::threading >::adopt(new ::parallelization::threading());

   ::veru::department * pdepartment = pthreading.m_p;

   for (long long iKind = 0x10009E; iKind <= 0x1000A8; iKind++)
   {

      EXPECT_NO_THROW(static_cast < ::particle * >(pdepartment)->on_hook_q(iKind)) << std::hex << iKind;

   }

   EXPECT_THROW(pdepartment->call_by_kind(0x1000A9), ::exception);

}
