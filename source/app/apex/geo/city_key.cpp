#include "apex/geo/city_key.h"

#include "veru/string/unaccent.h"


namespace geo
{


   ::string ascii_lowered(const ::scoped_string & scopedstr)
   {

      ::string str;

      for (auto p = scopedstr.begin(); p < scopedstr.end(); p++)
      {

         str += *p >= 'A' && *p <= 'Z' ? (char) (*p - 'A' + 'a') : *p;

      }

      return str;

   }


   ::string city_search_key(const ::scoped_string & scopedstrCity, const ::scoped_string & scopedstrCountry)
   {

      ::string strCity(scopedstrCity);

      ::string strCountry(scopedstrCountry);

      if (ascii_lowered(strCity) == "cologne" && ascii_lowered(strCountry) == "de")
      {

         strCity = "Koeln";

      }
      else if (ascii_lowered(strCity) == "washington dc")
      {

         strCity = "Washington, D. C.";

      }

      return ascii_lowered(strCity + ", " + strCountry);

   }


   ::string without_apostrophes(const ::scoped_string & scopedstrKey)
   {

      ::string str(scopedstrKey);

      str.replace("", "'");

      return str;

   }


   ::string saint_unaccented_key(const ::scoped_string & scopedstrKey)
   {

      ::string str(scopedstrKey);

      str.replace("saint", "st.");

      return ::unaccented(str);

   }


} // namespace geo
