#include "apex_windows/node/audio_implementation.h"


namespace apex_windows
{


   namespace
   {


      bool is_trailing_blank(char ch)
      {

         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

      }


      bool is_implementation_character(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';

      }


   } // namespace


   ::string audio_implementation_of(const ::scoped_string & scopedstrConfigured)
   {

      ::string str(scopedstrConfigured);

      auto iLength = str.length();

      while (iLength > 0 && is_trailing_blank(str[iLength - 1]))
      {

         iLength--;

      }

      if (iLength <= 0)
      {

         return "audio_mmsystem";

      }

      for (long long i = 0; i < iLength; i++)
      {

         if (!is_implementation_character(str[i]))
         {

            return "audio_mmsystem";

         }

      }

      return "audio_" + ::string(str.c_str(), iLength);

   }


} // namespace apex_windows
