#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


// Whether "second.top" is a public suffix of the built-in two-level list; exact lower-case bytes.
bool is_public_second_level(const char * pszTop, long long iTopLen, const char * pszSecond, long long iSecondLen);


// A host name split into its parts by the text alone: positions into m_strOriginalName,
// null (length 0) for a part the host lacks.
class url_domain_base :
   virtual public ::particle
{
public:


   ::string m_strOriginalName;
   const char * m_pszName = nullptr;
   long long m_iNameLen = 0;
   const char * m_pszSuffix = nullptr;
   long long m_iSuffixLen = 0;
   const char * m_pszDomain = nullptr;
   long long m_iDomainLen = 0;
   const char * m_pszPrefix = nullptr;
   long long m_iPrefixLen = 0;
   const char * m_pszTopLevelDomain = nullptr;
   long long m_iTopLevelDomainLen = 0;
   const char * m_pszHost = nullptr;
   long long m_iHostLen = 0;
   long long m_iLabelCount = 0;
   bool m_bWww = false;


   url_domain_base();
   ~url_domain_base() override;


   // The host without a leading "www."; empty when the analysis leaves none.
   virtual ::string get_host_without_www(const ::scoped_string & scopedstrHost);


   // Every part is reset first, so that one object can analyse one host after another.
   // Raises "not_expected" when a label scan runs off the start of the name.
   void analyse_host(const ::scoped_string & scopedstrHost);


protected:


   void reset_parts();
   void set_prefix_and_name(const char * pszStart, const char * pszNameStart, const char * pszNameEnd);


};
