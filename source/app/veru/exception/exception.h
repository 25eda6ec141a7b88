#pragma once


#include "veru/object/particle.h"
#include "veru/exception/call_stack.h"
#include "veru/exception/error_code_array.h"
#include "veru/string/string.h"


// Call-stack skip values: none captured, or the constructors' own frames skipped.
constexpr int CALL_STACK_NONE = -1;
constexpr int CALL_STACK_DEFAULT_SKIP = -2;
constexpr int CALL_STACK_CONSTRUCTOR_FRAMES = 3;


// Message box icons of an exception shown to the user.
enum enum_message_box_kind : int
{
   e_message_box_kind_information = 0,
   e_message_box_kind_error = 1,
   e_message_box_kind_warning = 2,
   e_message_box_kind_no_icon = 3,
};


// Every failure of the framework travels as one of these, thrown by value.
class exception :
   virtual public ::particle
{
public:


   // The failure status; the main constructors never leave a non-failure here.
   ::e_status m_estatus{ 0LL };
   bool m_bInitialized = false;
   // Read through call_stack(): the constructor keeps the return addresses only, and their
   // text is made when first asked for (loading the symbols can take seconds).
   mutable ::string m_strCallStack;
   mutable int m_iCallStackFrameCount = 0;
   void * m_paddressaCallStack[::operating_system::CALL_STACK_FRAME_LIMIT];
   // Pending markers: object::rethrow_if_pending throws a copy when pending and not handled.
   bool m_bPending = false;
   bool m_bHandled = false;
   int m_iMessageBoxKind = e_message_box_kind_information;
   ::string m_strTitle;
   ::string m_strMessage;
   ::string m_strDetails;
   ::string m_strNoteA;
   ::string m_strNoteB;
   int m_iNote = 0;
   ::error_code_array m_errorcodea;


   // Status 0 (not replaced), no texts, no call stack: for subclasses that fill themselves.
   exception();

   exception(::e_status estatus, const ::error_code_array & errorcodea, const ::scoped_string & strMessage = {}, const ::scoped_string & strDetails = {}, int iSkip = CALL_STACK_DEFAULT_SKIP, void * caller_address = nullptr);

   // Error codes [{1, 0}].
   exception(::e_status estatus, const ::scoped_string & strMessage = {}, const ::scoped_string & strDetails = {}, int iSkip = CALL_STACK_DEFAULT_SKIP, void * caller_address = nullptr);

   exception(const exception & exception);

   ~exception() override;


   ::pointer < ::subparticle > clone() override;

   // Throws a copy of the class clone gives: a rethrowing catcher keeps the class
   // that the catchers further up select by (an exit_exception stays one).
   [[noreturn]] virtual void throw_copy() const;


   // The call-stack text: one line a frame, "file(line) symbol"; empty when none was captured.
   const ::string & call_stack() const;

   virtual ::string status_message() const;
   virtual ::string kind_name() const;
   virtual ::string error_code_text() const;


   // Generic catchers: a default-constructed exception still reports a failure.
   ::e_status failure_status() const;


};

