#pragma once


#include "veru/string/string.h"


namespace interprocess
{


   // The window name of the receiving endpoint of one instance of an application.
   ::string channel_name(const ::scoped_string & scopedstrApp, long long iProcessIdentifier);

   // The application id as the leading part of a call text: "_" and "." become "-", "/" becomes ".".
   ::string call_scheme(const ::scoped_string & scopedstrApp);


   // What a call text names, read back from it.
   struct call_text_parts
   {

      ::string m_strObject;
      ::string m_strMember;
      // As received, not decoded.
      ::string m_strArguments;

   };


   // The argument text is already in network-argument form; the origin is encoded here, so
   // that an origin holding "&" or "=" cannot add fields of its own.
   ::string compose_call_text(const ::scoped_string & scopedstrTargetApp, const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember, const ::scoped_string & scopedstrArguments, long long iCallId, const ::scoped_string & scopedstrOriginApp, long long iOriginProcessIdentifier, long long iTargetProcessIdentifier);

   // Missing parts read as empty texts; a member with a bad escape reads as it was written.
   call_text_parts read_call_text(const ::scoped_string & scopedstrText);

   // The argument text with every "%" that starts no escape written as "%25": a bad escape
   // then reads as the text it was. bBadEscape tells whether there was one.
   ::string literal_bad_escapes(const ::scoped_string & scopedstrArguments, bool & bBadEscape);

   // The member names a reply: it begins with "reply." in any letter case.
   bool is_reply_member(const ::scoped_string & scopedstrMember);


} // namespace interprocess
