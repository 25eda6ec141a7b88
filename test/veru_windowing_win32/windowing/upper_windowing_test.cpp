#include "spine_fixture.h"


TEST_F(spine_fixture, TheWin32WindowingIsTheSystemsUpperWindowingItself)
{

   EXPECT_EQ(m_pwindowing->upper_windowing(), m_pwindowing);

   EXPECT_EQ(m_psystem->upper_windowing(), m_pwindowing);

}
