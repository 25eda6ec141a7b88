#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/payload/payload.h"


namespace veru { class time; }


namespace http
{


   // One HTTP cookie; the list finds it by its lower-case key.
   class cookie :
      virtual public ::subparticle
   {
   public:


      ::string m_strName;
      ::string m_strKey;
      ::payload m_payloadValue;
      ::string m_strExpires;
      ::string m_strPath;
      ::string m_strDomain;
      bool m_bSecure = false;
      ::string m_strSameSite;


      cookie();
      ~cookie() override;


      // The value of a Set-Cookie line.
      ::string set_cookie_text() const;


   };


   // The ordered cookies of one message; a replaced cookie keeps its place.
   class cookies :
      public ::pointer_array < ::http::cookie >
   {
   public:


      cookies();
      ~cookies() override;


      ::collection::index find_cookie(const ::scoped_string & scopedstrName) const;
      ::http::cookie & get_cookie(const ::scoped_string & scopedstrName);
      void add_set_cookie(const ::scoped_string & scopedstrSetCookie);
      void parse_cookie_header(const ::scoped_string & scopedstrCookie);
      ::string cookie_header_text() const;
      void set_cookie(const ::scoped_string & scopedstrName, const ::payload & payloadValue, const ::veru::time & timeExpiry, const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrDomain, const ::scoped_string & scopedstrSameSite);


   };


   // "Weekday, DD-Mon-YYYY HH:MM:SS GMT" of seconds since 1970 UTC.
   ::string cookie_expires_text(long long iSecond);


} // namespace http
