#pragma once


#include "veru/message_box/realizable.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"


class exception;


// Box flags in the values of the Windows MessageBox styles.
enum enum_message_box : int
{
   e_message_box_ok = 0,
   e_message_box_icon_error = 0x10,
   e_message_box_icon_warning = 0x30,
   e_message_box_icon_information = 0x40,
};


// A message for the user (texts, icon and buttons, details, callback, answer); it knows nothing of
// windows: initialized with an owner, it asks the owner's context for the realization that shows it.
class message_box :
   public ::realizable < ::message_box >
{
public:


   bool m_bDetailsWindow = false;
   ::string m_strMessage;
   ::string m_strTitle;
   int m_iBoxFlags = 0;
   ::string m_strDetails;
   ::pointer < ::subparticle > m_pcallback;
   ::payload m_payloadResult;


   message_box(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback);

   // The exception's message with the extra text; the given details, the exception's and its call stack.
   message_box(const ::exception & exception, const ::scoped_string & scopedstrExtra, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback);

   // Everything from the exception; the icon from its message box kind; no callback.
   message_box(const ::exception & exception, const ::scoped_string & scopedstrExtra);

   ~message_box() override;


   void on_initialize(long long iA, long long iB, long long iC) override;
   using ::particle::default_result;
   // A copy of the answer.
   virtual ::payload & default_result(::payload & payloadResult);
   bool is_flag_49_set() override;
   // Showing the box is running its realization; an unrealized box shows nothing.
   bool run() override;
   bool is_flag_0_set() override;
   long long finalize() override;
   // Lets go of the realization and finalizes it.
   void release_realization();
   // The answer of a box closed without a choice.
   void on_hook_j() override;


};


// The icon of an exception's message box kind: 1 error, 2 warning, 3 none, any other information.
int message_box_flags_of_kind(int iMessageBoxKind);


// The separator and the addition; the addition alone into an empty target; nothing for an empty addition.
void append_with_separator(::string & strTarget, const ::scoped_string & scopedstrSeparator, const ::scoped_string & scopedstrAddition);


// A new box from the exception (not yet initialized).
::pointer < ::message_box > message_box_for_exception(const ::exception & exception, const ::scoped_string & scopedstrExtra = {});


// The owner's message boxes: made, initialized with the owner (so realized through its context) and returned.
::pointer < ::message_box > create_message_box(::particle * pparticleOwner, const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback);
::pointer < ::message_box > create_message_box_with_details(::particle * pparticleOwner, const ::exception & exception, const ::scoped_string & scopedstrExtra, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback);
