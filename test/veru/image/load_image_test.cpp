#include "image_context_test_support.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/function/function.h"
#include "veru/image/load_image.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // Records each general load and succeeds from the attempt given.
   class attempt_context :
      public image_context_test::recording_context
   {
   public:


      std::vector < bool > m_baCacheAllowed;
      size_t m_iSucceedAt = 0;


      void _load_image_payload(::image::image * pimage, const ::payload & payload, bool bCacheAllowed) override
      {
         m_baCacheAllowed.push_back(bCacheAllowed);
         if (m_baCacheAllowed.size() == m_iSucceedAt)
         {
            pimage->create({ 1, 1 }, 1);
            ::image::mark_loaded_with_success(pimage);
            return;
         }
         throw ::exception(::error_failed);
      }


   };


} // namespace


TEST(LoadImage, AFailedLoadIsRetriedOnceWithoutTheCacheAndTheCallbackRunsOnce)
{
   struct case_t { size_t iSucceedAt; std::vector < bool > baCacheAllowed; bool bOk; };
   const case_t cases[] =
   {
      { 1, { true }, true },
      { 2, { true, false }, true },
      { 0, { true, false }, false },
   };
   for (auto & c : cases)
   {
      image_context_test::fixture f;
      auto pcontext = ::pointer < attempt_context >::adopt(new attempt_context());
      pcontext->initialize(f.m_psystem.get());
      pcontext->m_iSucceedAt = c.iSucceedAt;
      auto pjob = ::pointer < ::image::load_image >::adopt(new ::image::load_image(pcontext));
      pjob->m_pimage = pcontext->new_image();
      int iCalls = 0;
      bool bOkSeen = false;
      pjob->m_callback = ::callable_function_of < void(::image::image *) >::make([&](::image::image * pimage) { iCalls++; bOkSeen = pimage->is_ok(); });
      pjob->run();
      EXPECT_EQ(pcontext->m_baCacheAllowed, c.baCacheAllowed) << c.iSucceedAt;
      EXPECT_EQ(iCalls, 1);
      EXPECT_EQ(bOkSeen, c.bOk);
   }
}


TEST(LoadImage, WithoutACallbackNothingIsCalledAndANullImageIsNotLoaded)
{
   image_context_test::fixture f;
   auto pcontext = ::pointer < attempt_context >::adopt(new attempt_context());
   pcontext->initialize(f.m_psystem.get());
   pcontext->m_iSucceedAt = 1;
   auto pjob = ::pointer < ::image::load_image >::adopt(new ::image::load_image(pcontext));
   pjob->m_pimage = pcontext->new_image();
   pjob->run();
   EXPECT_TRUE(pjob->m_pimage->is_ok());
   auto pjobNull = ::pointer < ::image::load_image >::adopt(new ::image::load_image(pcontext));
   int iCalls = 0;
   pjobNull->m_callback = ::callable_function_of < void(::image::image *) >::make([&](::image::image * pimage) { iCalls += pimage == nullptr; });
   pjobNull->run();
   EXPECT_EQ(iCalls, 1);
   EXPECT_EQ(pcontext->m_baCacheAllowed.size(), 1u) << "no load for the null image";
   // The back-end hands the job to its threads as a procedure, which calls it.
   auto pcontextProcedure = ::pointer < attempt_context >::adopt(new attempt_context());
   pcontextProcedure->initialize(f.m_psystem.get());
   pcontextProcedure->m_iSucceedAt = 1;
   auto pjobProcedure = ::pointer < ::image::load_image >::adopt(new ::image::load_image(pcontextProcedure));
   pjobProcedure->m_pimage = pcontextProcedure->new_image();
   ::function < void() > procedure;
   procedure.set_subparticle(pjobProcedure);
   procedure();
   EXPECT_TRUE(pjobProcedure->m_pimage->is_ok());
}
