#pragma once


// Kinds of error codes an exception carries.
enum enum_error_code : int
{
   e_error_code_generic = 1,
   e_error_code_windows = 2,
   e_error_code_hresult = 3,
   e_error_code_errno = 4,
};


// An operating-system or library error code: {kind, value}.
class error_code
{
public:


   int m_iKind = e_error_code_generic;
   long long m_iValue = 0;


   constexpr error_code() = default;
   constexpr error_code(int iKind, long long iValue) : m_iKind(iKind), m_iValue(iValue) {}


   static constexpr error_code from_errno(long long iErrno) { return { e_error_code_errno, iErrno }; }
   static constexpr error_code from_last_error(unsigned int uError) { return { e_error_code_windows, (long long) uError }; }


   constexpr bool operator == (const error_code &) const = default;


};
