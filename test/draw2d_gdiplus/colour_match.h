#pragma once


#include <gtest/gtest.h>

#include <cstdlib>


namespace draw2d_gdiplus_test
{


   // Every channel within the tolerance of the expected one.
   inline ::testing::AssertionResult near_colour(unsigned int uActual, unsigned int uExpected, int iTolerance = 3)
   {

      for (int iShift : { 0, 8, 16 })
      {

         if (std::abs((int) ((uActual >> iShift) & 0xFF) - (int) ((uExpected >> iShift) & 0xFF)) > iTolerance)
         {

            return ::testing::AssertionFailure() << std::hex << uActual << " is not near " << uExpected;

         }

      }

      return ::testing::AssertionSuccess();

   }


   // A colour of alpha a drawn over white.
   inline unsigned int over_white(unsigned int uRgb, int iAlpha)
   {

      unsigned int u = 0;

      for (int iShift : { 0, 8, 16 })
      {

         const int c = (int) ((uRgb >> iShift) & 0xFF);

         u |= (unsigned int) (255 - (255 - c) * iAlpha / 255) << iShift;

      }

      return u;

   }


} // namespace draw2d_gdiplus_test
