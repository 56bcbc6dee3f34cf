! Start-up of the bcc builds of the benchmarks: a .COM image (linked at
! 100h by ld86 -d) that calls main and ends with its value as the exit
! code, and the one character output the kernels use, int 21h 02h. bcc's
! own DOS start-up asks DOS for its version and memory, which the test
! bench's emulator does not serve.
.text
export _bench_putchar
bench_start:
	cld
	call	_main
	mov	ah,#$4C
	int	$21

! void bench_putchar(int c)
_bench_putchar:
	mov	bx,sp
	mov	dl,2[bx]
	mov	ah,#2
	int	$21
	ret
