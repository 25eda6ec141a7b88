#include "spine_fixture.h"


namespace
{


   class UpperWindowing :
      public spine_fixture
   {
   };


} // namespace


TEST_F(UpperWindowing, TheWin32WindowingIsTheSystemsUpperWindowingItself)
{

   EXPECT_EQ(m_pwindowing->upper_windowing(), m_pwindowing);

   EXPECT_EQ(m_psystem->upper_windowing(), m_pwindowing);

}
