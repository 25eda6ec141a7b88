#pragma once


#include "veru/department/department.h"
#include "veru/string_array/string_array.h"


class atom;
struct critical_section;


namespace internet
{


   // Facts about internet names: the world region of a country code (a domain extension or a
   // locale code, compared exactly), public domain extensions, and international domain names.
   class internet :
      virtual public ::veru::department
   {
   public:


      // Filled from the system's list on first use.
      ::string_array m_straExtension;
      ::critical_section * m_pcriticalsection = nullptr;


      internet();
      ~internet() override;


      virtual bool is_europe(const ::atom & atom);
      virtual bool is_asia(const ::atom & atom);
      virtual bool is_africa(const ::atom & atom);
      virtual bool is_america(const ::atom & atom);
      virtual bool is_caribbean(const ::atom & atom);
      virtual bool is_middle_east(const ::atom & atom);
      virtual bool is_south_america(const ::atom & atom);
      virtual bool is_latin_america(const ::atom & atom);
      virtual bool is_north_america(const ::atom & atom);
      virtual bool is_central_america(const ::atom & atom);
      virtual bool is_oceania(const ::atom & atom);
      // The name ends with a listed extension, ASCII letters compared without case.
      virtual bool is_public_domain_extension(const ::scoped_string & scopedstr);
      virtual ::string idn_to_ascii(const ::scoped_string & scopedstr);
      virtual ::string idn_to_unicode(const ::scoped_string & scopedstr);


   };


} // namespace internet


// The URL's scheme, as the URL parser reads it, is "http" or "https" (or "ftp" or "ftps"),
// without ASCII case.
bool is_http_or_https(const ::scoped_string & scopedstrUrl);
bool is_ftp_or_ftps(const ::scoped_string & scopedstrUrl);
