// Tests that need a user whom permission bits stop (a folder without write permission) cannot
// show anything when run as root, as CI runs them. This runs them as the user nobody instead.
#ifndef KORUMBA_TESTS_SUPPORT_UNPRIVILEGED_USER_H_
#define KORUMBA_TESTS_SUPPORT_UNPRIVILEGED_USER_H_

namespace korumba {

// For the first line of a test body: `if (RanAsUnprivilegedUser()) return;`. Without root it
// returns false and the test goes on. As root it runs the current test again in a new process of
// the test program as the user nobody, and returns true: the test has run there, its output is
// in this one's, and this test fails when that run fails. Where root cannot become nobody (no
// such user, or no permission to change the user), the test is skipped.
bool RanAsUnprivilegedUser();

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_UNPRIVILEGED_USER_H_
