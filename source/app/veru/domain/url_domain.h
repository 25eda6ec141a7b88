#pragma once


#include "veru/domain/url_domain_base.h"


// The parts of a host as strings of their own, with the Unicode form of the name.
class url_domain :
   public ::url_domain_base
{
public:


   ::string m_strName;
   ::string m_strSuffix;
   ::string m_strDomain;
   ::string m_strPrefix;
   ::string m_strTopLevelDomain;
   ::string m_strHost;
   ::string m_strUnicodeName;
   ::string m_strReservedA;
   ::string m_strReservedB;
   ::string m_strReservedC;
   ::string m_strReservedD;
   ::string m_strReservedE;


   url_domain();
   ~url_domain() override;


   // The strings of a previous analysis are cleared first.
   void analyse_host(const ::scoped_string & scopedstrHost);


   // The form hosts are compared in: the ASCII (IDN) form, lower-case, without one trailing dot.
   static ::string normalized_host(const ::scoped_string & scopedstrHost);

   // For trust decisions: true when both hosts, normalised, have the same registrable domain,
   // compared whole (never as a text suffix). A host with bytes that cannot be in an ASCII host
   // name, or without a registrable domain, belongs to no domain.
   static bool is_same_registrable_domain(const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrServiceHost);


protected:


   void clear_strings();


};
