#include "veru/nano2d/context.h"
#include "veru/nano2d/draw_state_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>


namespace
{


   class restore_counting_context :
      public ::nano2d::context
   {
   public:


      int m_iSaves = 0;
      int m_iRestores = 0;


      void save() override { m_iSaves++; }
      void restore() override { m_iRestores++; }


   };


} // namespace


TEST(DrawStateGuard, AScopeLeftByAnExceptionRestoresOnce)
{

   restore_counting_context context;

   try
   {

      context.save();

      ::nano2d::draw_state_guard guard(&context);

      throw std::runtime_error("drawing failed");

   }
   catch (const std::runtime_error &)
   {

   }

   EXPECT_EQ(context.m_iSaves, 1) << "the guard saves nothing itself";

   EXPECT_EQ(context.m_iRestores, 1);

   {

      ::nano2d::draw_state_guard guard(&context);

   }

   EXPECT_EQ(context.m_iRestores, 2) << "and a plain end restores once too";

}
