#include "veru/graphics/output_purpose.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>


namespace
{


   class output_purpose_owner :
      virtual public ::particle
   {
   public:


      bool * m_pbDestroyed;


      explicit output_purpose_owner(bool * pbDestroyed) : m_pbDestroyed(pbDestroyed) {}
      ~output_purpose_owner() override { *m_pbDestroyed = true; }


   };


   // Keeps the record that counts it, as an element keeps the purposes it waits to hand on.
   class output_purpose_holding_owner :
      virtual public ::particle
   {
   public:


      ::pointer < ::graphics::output_purpose > m_ppurpose;


   };


   class output_purpose_application :
      virtual public ::platform::application
   {
   public:


      output_purpose_application() { m_pcontext = this; }


   };


} // namespace


TEST(OutputPurpose, HoldsOneCountOnItsOwnerUntilItGoes)
{

   bool bDestroyed = false;

   auto powner = ::pointer < output_purpose_owner >::adopt(new output_purpose_owner(&bDestroyed));

   auto ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(powner.m_p, 7));

   EXPECT_EQ(ppurpose->m_iPurpose, 7);

   EXPECT_EQ(ppurpose->get_owner(), powner.m_p);

   EXPECT_EQ(powner->m_countReference, 2);

   powner.release();

   EXPECT_FALSE(bDestroyed) << "the record keeps the owner alive";

   ppurpose.release();

   EXPECT_TRUE(bDestroyed) << "the record held the last count";

}


TEST(OutputPurpose, NeverCountsItselfAsItsOwner)
{

   auto ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(nullptr, 1));

   ppurpose->set_owner(ppurpose.m_p);

   EXPECT_EQ(ppurpose->get_owner(), static_cast < ::particle * >(ppurpose.m_p));

   EXPECT_EQ(ppurpose->m_countReference, 1);

   ppurpose->release_owner();

   EXPECT_EQ(ppurpose->get_owner(), nullptr);

   EXPECT_EQ(ppurpose->m_countReference, 1);

   ppurpose->set_owner(ppurpose.m_p);

}


TEST(OutputPurpose, NewOwnerReleasesTheOldOneAndFinalizingReleasesTheLast)
{

   bool bFirstDestroyed = false;

   bool bSecondDestroyed = false;

   auto pownerSecond = ::pointer < output_purpose_owner >::adopt(new output_purpose_owner(&bSecondDestroyed));

   auto pownerFirst = ::pointer < output_purpose_owner >::adopt(new output_purpose_owner(&bFirstDestroyed));

   auto ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(pownerFirst.m_p, 3));

   pownerFirst.release();

   EXPECT_FALSE(bFirstDestroyed);

   ppurpose->set_owner(pownerSecond.m_p);

   EXPECT_TRUE(bFirstDestroyed) << "the record held the first owner's only count";

   EXPECT_EQ(pownerSecond->m_countReference, 2);

   ppurpose->set_owner(pownerSecond.m_p);

   EXPECT_EQ(pownerSecond->m_countReference, 2) << "the same owner again is counted once";

   ppurpose->finalize();

   EXPECT_EQ(ppurpose->get_owner(), nullptr);

   EXPECT_EQ(pownerSecond->m_countReference, 1);

   EXPECT_TRUE(ppurpose->has_flag(::e_flag_finalized));

}


TEST(OutputPurpose, TakesTheOwnersContextAndInitializesOnce)
{

   auto papplication = ::pointer < output_purpose_application >::adopt(new output_purpose_application());

   bool bDestroyed = false;

   auto powner = ::pointer < output_purpose_owner >::adopt(new output_purpose_owner(&bDestroyed));

   auto ppurposeWithout = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(powner.m_p, 1));

   EXPECT_EQ(ppurposeWithout->m_pcontext, nullptr);

   EXPECT_FALSE(ppurposeWithout->has_flag(::e_flag_initialized)) << "nothing to initialize with";

   powner->m_pcontext = papplication.m_p;

   auto ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(powner.m_p, 2));

   EXPECT_EQ(ppurpose->m_pcontext, papplication.m_p);

   EXPECT_TRUE(ppurpose->has_flag(::e_flag_initialized));

}



TEST(OutputPurpose, AnOwnerHoldingItsRecordMayTakeItAlongWhenTheRecordTakesAnother)
{

   auto powner = ::pointer < output_purpose_holding_owner >::adopt(new output_purpose_holding_owner());

   powner->m_ppurpose = ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(powner, 1));

   auto ppurpose = powner->m_ppurpose.m_p;

   // Owner and record now hold only each other.
   powner.release();

   auto pownerNew = ::pointer < ::particle >::adopt(new ::particle());

   ppurpose->set_owner(pownerNew);

   EXPECT_EQ(pownerNew->m_countReference, 1) << "the record went with its old owner and counts the new one no more";

}
