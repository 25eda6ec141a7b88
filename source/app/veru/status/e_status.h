#pragma once

enum enum_status : long long;

// Failures are the 32-bit pattern 0x80000000 + code, sign-extended to 64 bits.
constexpr enum_status failure_status(unsigned int uCode)
{
   return (enum_status) (long long) (int) (0x80000000u + uCode);
}

enum enum_status : long long
{
   success = 1,
   success_quit = 24,
   success_io_completion = 26,
   success_input_available = 27,

   error_failed = failure_status(0),
   error_too_large = failure_status(0x09),
   error_busy = failure_status(0x12),
   error_not_implemented = failure_status(0x14),
   error_no_factory = failure_status(0x1D),
   error_not_initialized = failure_status(0x22),
   error_wait_failed = failure_status(0x44),
   error_wait_timeout = failure_status(0x45),
   error_code_page_changed = failure_status(0x46),
   error_no_errno = failure_status(0x48),
   error_library_not_found = failure_status(0x49),

   error_unexpected = failure_status(0x7D0),
   error_bad_argument = failure_status(0x7D2),
   error_index_out_of_bounds = failure_status(0x7D3),
   error_not_supported = failure_status(0x7D6),
   error_already_exists = failure_status(0x7DC),
   error_empty_file_name = failure_status(0x7E0),
   error_wrong_state = failure_status(0x7E2),

   error_short_transfer = failure_status(0xBB8),

   error_file = failure_status(0xFA0),
   error_file_not_found = failure_status(0xFA1),
   error_bad_path = failure_status(0xFA2),
   error_too_many_open_files = failure_status(0xFA3),
   error_access_denied = failure_status(0xFA4),
   error_invalid_file = failure_status(0xFA5),
   error_erase_current_directory = failure_status(0xFA6),
   error_directory_full = failure_status(0xFA7),
   error_bad_seek = failure_status(0xFA8),
   error_io = failure_status(0xFA9),
   error_sharing_violation = failure_status(0xFAA),
   error_lock_violation = failure_status(0xFAB),
   error_disk_full = failure_status(0xFAC),
   error_end_of_file = failure_status(0xFAD),
   error_not_a_directory = failure_status(0xFB0),

   error_connection_timed_out = failure_status(0x1389),

   // Other subsystems name some file statuses differently; both names hold.
   error_file_access_denied = error_access_denied,
   error_directory_not_removable = error_erase_current_directory,
   error_no_spool_space = error_directory_full,
   error_hardware_io = error_io,

   // The one failure outside the 0x80000000 pattern: upper half 0xFFFFFFFF00000000.
   error_exception = (long long) 0xFFFFFFFF000007D0ull,
};

// A signed 64-bit status word; negative means failure.
class e_status
{
public:

   enum_status m_estatus;

   constexpr e_status() : m_estatus(success) {}
   constexpr e_status(enum_status estatus) : m_estatus(estatus) {}
   constexpr explicit e_status(long long iStatus) : m_estatus((enum_status) iStatus) {}

   constexpr operator enum_status() const { return m_estatus; }

   constexpr long long as_i64() const { return (long long) m_estatus; }

   constexpr bool failed() const { return as_i64() < 0; }
   constexpr bool succeeded() const { return as_i64() >= 0; }
   constexpr bool ok() const { return succeeded(); }

   constexpr bool operator == (enum_status estatus) const { return m_estatus == estatus; }
   constexpr bool operator == (const e_status & estatus) const { return m_estatus == estatus.m_estatus; }

};

constexpr bool failed(e_status estatus) { return estatus.failed(); }
constexpr bool succeeded(e_status estatus) { return estatus.succeeded(); }
